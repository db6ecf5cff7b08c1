#pragma once
// The help data the program's table maps to topics (commands, windows and prompts), so that
// the shipped help pages can be checked against the same table `COrvalinApp::WinHelp` uses.

#include <vector>

std::vector<unsigned> HelpTableData();
