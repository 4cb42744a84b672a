#pragma once
// CMainApp, the application object: one global instance; InitInstance runs the whole program,
// the main dialog modally until it is closed. Nothing is read at start and nothing is saved at
// the end: no settings, no command-line options of our own.

namespace morivane {

class CMainApp {
 public:
  // Creates the Qt application from the process arguments (Qt takes its own options, such as
  // -platform, and the rest are ignored), shows the main dialog and returns when it has been
  // closed. Returns the process exit status.
  int InitInstance(int& argc, char** argv);
};

extern CMainApp theApp;

}  // namespace morivane
