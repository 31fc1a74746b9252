#pragma once

#include <QIcon>

// The program icon, one picture in five sizes, from the built-in resources.
QIcon programIcon();
