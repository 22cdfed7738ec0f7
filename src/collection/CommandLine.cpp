#include "collection/globals.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <optional>

namespace {

// Set by setProgramArguments, or taken once from the running application.
std::optional<QStringList> gArguments;

// Everything after the program file up to, not including, the first empty argument.
QStringList cutAtFirstEmpty(const QStringList& args) {
    QStringList result;
    result.reserve(args.size());
    for (const QString& arg : args) {
        if (!result.isEmpty() && arg.isEmpty())
            break;
        result.append(arg);
    }
    return result;
}

// The running program's file: applicationFilePath() resolves a bare argv[0] found on PATH, which
// the process itself cannot do reliably; without an application object the kernel still knows.
QString programFile() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

// Upper case for the letters a to z only, so that no locale rule changes any other character.
QString asciiUpper(const QString& s) {
    QString result = s;
    for (QChar& c : result) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return result;
}

} // namespace

QStringList programArguments() {
    if (gArguments)
        return *gArguments;
    QStringList args;
    if (QCoreApplication::instance()) {
        args = QCoreApplication::arguments();
        if (args.isEmpty())
            args.append(QString());
        args[0] = programFile();
        gArguments = cutAtFirstEmpty(args);
        return *gArguments;
    }
    // No application yet: answer without fixing the arguments, so that a later call still sees
    // the real command line.
    return {programFile()};
}

void setProgramArguments(const QStringList& args) {
    gArguments = cutAtFirstEmpty(args.isEmpty() ? QStringList{QString()} : args);
}

bool paramExists(const QString& name) {
    const QString wanted = asciiUpper(u'/' + name);
    const QStringList args = programArguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (asciiUpper(args.at(i)) == wanted)
            return true;
    }
    return false;
}
