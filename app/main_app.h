#pragma once
// CMainApp, the application object: one global instance; InitInstance runs the whole program,
// the main dialog modally until it is closed. At start it reads one setting, the language
// (language_menu.h); nothing is saved at the end. The command line is `morivane [FILE...]` (command_line.h): the files
// open in the window as File ▸ Open… opens them; --help and --version print and return.

namespace morivane {

class CMainApp {
 public:
  // Answers --help and --version without a window system; otherwise creates the Qt
  // application from the process arguments (Qt takes its own options, such as -platform),
  // shows the main dialog, opens the FILE arguments in it and returns when it has been closed.
  // Returns the process exit status: 2 for a command line it cannot read.
  int InitInstance(int& argc, char** argv);
};

extern CMainApp theApp;

}  // namespace morivane
