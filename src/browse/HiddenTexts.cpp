#include "browse/HiddenTexts.h"

#include <QLabel>
#include <QWidget>

namespace {

QLabel* addHiddenText(QWidget* panel, const char* name, const QString& text, int top) {
    auto* label = new QLabel(text, panel);
    label->setObjectName(QLatin1String(name));
    label->move(0, top);
    return label;
}

} // namespace

QString needAdminLayoutText() {
    return QStringLiteral(
        "Um Schriften zu (de)installieren müssen Sie dieses Programm als Administrator ausführen!");
}

QString runOnlyFromCdLayoutText() {
    return QStringLiteral("Dieses Programm kann nur von einer CD-ROM aus gestartet werden");
}

HiddenTexts createHiddenTexts(QWidget* window) {
    HiddenTexts texts;
    texts.panel = new QWidget(window);
    texts.panel->setObjectName(QStringLiteral("_Strings_For_Translation"));
    texts.panel->setGeometry(48, 224, 169, 193);
    texts.panel->hide();
    texts.TxtInstallFont =
        addHiddenText(texts.panel, "TxtInstallFont", QStringLiteral("Schrift installieren"), 0);
    texts.TxtUninstallFont =
        addHiddenText(texts.panel, "TxtUninstallFont", QStringLiteral("Schrift deinstallieren"), 24);
    texts.TxtNeedAdmin = addHiddenText(texts.panel, "TxtNeedAdmin", needAdminLayoutText(), 48);
    texts.TxtRunOnlyFromCD = addHiddenText(texts.panel, "TxtRunOnlyFromCD", runOnlyFromCdLayoutText(), 72);
    return texts;
}
