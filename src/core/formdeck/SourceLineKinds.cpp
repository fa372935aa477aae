/*
 * Chooses the editor colour and style of a source line from how it begins.
 */
#include "core/formdeck/SourceLineKinds.h"

#include "core/common/TextUtils.h"

namespace velmoran {

SourceLineLook SourceLineLookFor(std::string_view line) {
  // "*|#" must be tested before "*|", and "*|" before "*", since each later prefix also matches
  // the earlier lines.
  if (StartsWith(line, "*|#")) return {1, 1};
  if (StartsWith(line, "*|")) return {0, 0};
  if (StartsWith(line, "*")) return {2, 2};
  const std::string upper = UpperText(line.substr(0, 9));
  if (StartsWith(upper, "CONSTANTS")) return {3, 3};
  if (StartsWith(upper, "EQUATIONS")) return {3, 1};
  return {3, std::nullopt};
}

}  // namespace velmoran
