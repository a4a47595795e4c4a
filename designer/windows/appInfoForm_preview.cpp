#include "appInfoForm.h"

namespace tessaly {

void appInfoForm::RefreshPreview()
{
}

} // namespace tessaly
