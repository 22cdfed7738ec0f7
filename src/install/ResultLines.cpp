#include "install/ResultLines.h"

namespace {

const QByteArray kFile = QByteArrayLiteral("file");
const QByteArray kFamily = QByteArrayLiteral("family");
const QByteArray kOk = QByteArrayLiteral("ok");
const QByteArray kFailed = QByteArrayLiteral("failed");
const QByteArray kInstalled = QByteArrayLiteral("installed");
const QByteArray kNotInstalled = QByteArrayLiteral("not installed");

QByteArray field(const QString& text) {
    QString flat = text;
    for (QChar& c : flat) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return flat.toUtf8();
}

QByteArray line(std::initializer_list<QByteArray> fields) {
    QByteArray text;
    for (const QByteArray& f : fields) {
        if (!text.isEmpty())
            text += '\t';
        text += f;
    }
    return text + '\n';
}

QByteArray fileLine(const QString& file, const FontResult& result) {
    return line({kFile, result.ok() ? kOk : kFailed, field(file), field(result.text())});
}

} // namespace

QByteArray familyResultLines(const QString& family, const FamilyOutcome& outcome, bool installedAfter) {
    QByteArray lines;
    for (const FileOutcome& file : outcome.files)
        lines += fileLine(file.file, file.result);
    if (!outcome.family.ok())
        lines += fileLine(QString(), outcome.family);
    lines += line({kFamily, outcome.result().ok() ? kOk : kFailed,
                   installedAfter ? kInstalled : kNotInstalled, field(family)});
    return lines;
}

QList<FamilyReport> parseResultLines(const QByteArray& output) {
    QList<FamilyReport> families;
    QList<FileOutcome> files;
    for (const QByteArray& text : output.split('\n')) {
        // Four fields; the last one may be empty.
        const QList<QByteArray> fields = text.split('\t');
        if (fields.size() != 4)
            continue;
        const bool ok = fields.at(1) == kOk;
        if (fields.at(0) == kFile) {
            const QString message = QString::fromUtf8(fields.at(3));
            FontResult result;
            if (!ok)
                result = FontResult(FontError::HelperFailed,
                                    message.isEmpty() ? QStringLiteral("failed (no reason given)") : message);
            files.append({QString::fromUtf8(fields.at(2)), result});
        } else if (fields.at(0) == kFamily) {
            families.append({QString::fromUtf8(fields.at(3)), ok, fields.at(2) == kInstalled, files});
            files.clear();
        }
    }
    return families;
}
