#include "main_app.h"

int main(int argc, char** argv) { return morivane::theApp.InitInstance(argc, argv); }
