#pragma once

#include <QString>

// The list that holds the numbered questions gives their markers room for up
// to five digits in the pages' largest font (size 6, twice the list's own):
// the browser's default indent holds two, and cuts the leading digits off.
inline const QString NumberedListStart = QStringLiteral("<ol style=\"padding-left: 7em\">");
