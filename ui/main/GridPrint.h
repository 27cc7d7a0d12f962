#pragma once

class frmMain;

// Printing the run grid with its page header and footer.

// Whether this build prints the grid; the print tool stays off until it does.
bool GridPrintAvailable();

// "ID_Print": the rows of the main window's run grid in the print preview,
// landscape, with "Page <n>", the program's long title and the grid's
// caption at the top of each page and the date and time of printing at the
// bottom. False when nothing was printed: the user cancelled, or the
// failure has been reported.
bool GridPrint(frmMain& main);
