#pragma once
// The folder beside the program that holds its templates and receives its outputs ("reports"): workbooks and
// the PDF files of prints that had no printer to go to. Tests point it at a folder of their own.
#include <QString>

namespace vantor::ini {

// The program's folder (setProgramFolder points it elsewhere; an empty path restores it).
QString programFolder();
void setProgramFolder(const QString& folder);
// programFolder()/reports
QString reportsFolder();

} // namespace vantor::ini
