#pragma once

// Settings fields by the names the command line shows them under, so that
// scripts can change a program folder's settings without the dialog.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Notice.h"
#include "core/shell/DefaultsFile.h"

namespace velmoran {

// The names that can be set, in the order the settings are shown.
std::vector<std::string> SettableFieldNames();

// Sets one field from its text; a notice when the name is unknown or the
// value is out of range (the settings are then unchanged).
std::optional<Notice> SetSettingsField(Settings& settings, std::string_view name, std::string_view value);

// Applies "NAME=VALUE" assignments in order; all or nothing.
std::optional<Notice> SetSettingsFields(Settings& settings, const std::vector<std::string>& assignments);

}  // namespace velmoran
