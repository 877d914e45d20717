#pragma once
// File names taken from data, a clerk or a peer, made safe as the name of one
// file in a folder of ours.

#include <QString>

namespace data {

enum class Slashes {
    LastPart,  // a path: only what follows its last '/' or '\' is kept
    Dashes,  // a text (a title, a date): every '/' and '\' becomes '-'
};

// The name without control or format characters (U+202E turns
// "nota\u202Efdp.exe.xml" round on screen), without leading dots and blanks
// (no hidden file, no ".."), the characters '"', '*', ':', '<', '>', '?', '|'
// replaced by '-', trimmed; `fallback` when nothing is left.
QString safeFileName(const QString& name, Slashes slashes = Slashes::LastPart, const QString& fallback = {});

}  // namespace data
