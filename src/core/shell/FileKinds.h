#pragma once

#include <string>
#include <string_view>

namespace velmoran {

// The filter lists of the Open and Save dialogs.
inline constexpr const char* kOpenFilters =
    "SOLVIK files|*.DCK|PANORA files|*.PNR|KAPRIN files|*.DEK|Index files|*.IDX|FORTRAN files|*.FOR|"
    "VELMORAN Plot files|*.VPL|Diagram Bitmap files|*.BMP|Diagram Meta files|*.WMF|VELMORAN table files|*.TBL|"
    "Encoded PANORA files|*.PNX|All files|*.*";
inline constexpr const char* kSaveFilters =
    "SOLVIK files|*.DCK|PANORA files|*.PNR|KAPRIN files|*.DEK|FORTRAN files|*.FOR|VELMORAN Plot files|*.VPL|"
    "Diagram Bitmap files.|*.BMP|Diagram Meta files|*.WMF|PANORA table files|*.TBL|Encoded PANORA file|*.PNX|"
    "All files|*.*";
inline constexpr const char* kFormOnlyOpenFiltersWithIndex = "Index files|*.IDX|PANORA files|*.PNR";
inline constexpr const char* kFormOnlyOpenFilters = "PANORA files|*.PNR";

// The Open dialog's filter position (1 to 11) for an extension.
int OpenFilterPosition(std::string_view extension);

// A row of the Save as table: filter position (1 to 10), default extension,
// and the window kind it sets (0: the kind stays).
struct SaveAsRow {
  int position = 0;
  std::string defaultExtension;
  int kind = 0;
};

// The Save as row for an extension; position 0 when the table has none.
SaveAsRow SaveAsRowFor(std::string_view extension);

// True when a file's first line marks it as a form deck ("*PANORA" in any
// case), whatever its extension.
bool HasFormDeckMarker(std::string_view path);

// The scratch copy of a form deck: "~temp.pnr" in the working directory.
std::string ScratchDeckPath();

// The window kind a file is shown in, by its extension.
int EditorKindFor(std::string_view extension);

}  // namespace velmoran
