// The Help menu and the index dialog of the main window.
#include "ui/shell/VelmoranForm.h"

namespace velmoran {

void TVELMORANFORM::SOLVIKIndex1Click() {}
void TVELMORANFORM::SOLVIKIndex2Click() {}
void TVELMORANFORM::SOLVIKErrorMessges1Click() {}
void TVELMORANFORM::TypesIndex1Click() {}
void TVELMORANFORM::WebSiteClick() {}
void TVELMORANFORM::ShowIndexDialog(const QString& indexFile) { (void)indexFile; }

}  // namespace velmoran
