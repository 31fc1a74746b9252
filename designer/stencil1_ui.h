#pragma once

// The window's generated layout class, for the window's own files and the tests. Include this
// rather than "ui_stencil1.h", which only the designer's own target can generate.
#include "ui_stencil1.h"
