#pragma once
// The busy cursor for as long as the object lives, so every way out of a handler (early
// return, exception) gives the normal cursor back. Nests: each one restores only its own.

#include <QGuiApplication>

namespace morivane {

class CWaitCursor {
 public:
  CWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};

}  // namespace morivane
