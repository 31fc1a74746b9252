#pragma once

#include <QString>

// name with extension appended, unless name already ends with it exactly (case-sensitively):
// "sign" and "sign.sten" give "sign.sten", "sign.STEN" gives "sign.STEN.sten".
QString withExtension(const QString &name, const QString &extension);
