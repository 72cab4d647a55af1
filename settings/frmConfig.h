#pragma once

#include "runtime/Controls.h"

class frmConfig : public forms::Form {
public:
    frmConfig();
};
