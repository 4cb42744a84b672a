#pragma once
// Turns every Qt warning (and worse) raised while it lives into a test failure, so that a
// QAbstractItemModelTester in Warning mode reports contract breaches as failures of the test
// instead of aborting the whole test program. One at a time.

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>
#include <vector>

namespace morivane::testing {

class CQtWarningsAsFailures {
 public:
  CQtWarningsAsFailures() {
    s_messages = &m_messages;
    m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
      if (type != QtDebugMsg && type != QtInfoMsg) s_messages->push_back(message);
    });
  }
  ~CQtWarningsAsFailures() {
    qInstallMessageHandler(m_previous);
    s_messages = nullptr;
    for (const QString& m : m_messages) ADD_FAILURE() << m.toStdString();
  }
  CQtWarningsAsFailures(const CQtWarningsAsFailures&) = delete;
  CQtWarningsAsFailures& operator=(const CQtWarningsAsFailures&) = delete;

 private:
  static inline std::vector<QString>* s_messages = nullptr;
  std::vector<QString> m_messages;
  QtMessageHandler m_previous = nullptr;
};

}  // namespace morivane::testing
