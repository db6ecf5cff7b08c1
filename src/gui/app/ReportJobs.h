#pragma once
// The report jobs handed to the windows at the program's start: the project report (print,
// preview, export), the e-mail, the printer definition, the form settings, and the
// surface-temperature page's report and margins.

// Installs them; the windows run them from then on.
void InstallReportJobs();
