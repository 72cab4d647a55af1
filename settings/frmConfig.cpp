#include "settings/frmConfig.h"

frmConfig::frmConfig() : forms::Form({.caption = L"Obrix ScreenSaver", .borderStyle = forms::BorderStyle::None}) {}
