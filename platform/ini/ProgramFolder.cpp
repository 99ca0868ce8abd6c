/*
 * Works out the program's folder and its reports subfolder afresh on each call, so a later
 * setProgramFolder() moves both.
 */
#include "platform/ini/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace vantor::ini {

namespace {

QString& folderOverride() {
    static QString folder;
    return folder;
}

} // namespace

QString programFolder() {
    if (!folderOverride().isEmpty()) return folderOverride();
    // applicationDirPath() needs an application object; without one the current directory stands
    // in.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

void setProgramFolder(const QString& folder) {
    folderOverride() = folder;
}

QString reportsFolder() {
    return QDir(programFolder()).filePath(QStringLiteral("reports"));
}

} // namespace vantor::ini
