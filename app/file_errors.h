#pragma once
// The words of a failed file read or write as the window shows them, in the window's language:
// Qt's file classes report the system's errors in the C library's English words, which are
// translated here as morivane-cli translates the same errors (text/system_error.h).

#include <QFileDevice>
#include <QString>

namespace morivane {

// file's errorString() after a failure, in the window's language where it names a common system
// error, otherwise as Qt gave it.
QString FileErrorText(const QFileDevice& file);

}  // namespace morivane
