#include "main_app.h"
#include "memory_policy.h"

int main(int argc, char** argv) {
  morivane::platform::ReturnLargeBlocksToTheSystem();
  return morivane::theApp.InitInstance(argc, argv);
}
