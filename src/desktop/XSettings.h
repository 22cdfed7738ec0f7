#pragma once
// The XSETTINGS protocol's settings block (the _XSETTINGS_SETTINGS property of the settings
// manager's window), which GNOME, Xfce, MATE, Cinnamon and xsettingsd publish: integers, strings
// and colours by name.

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QHash>
#include <QString>

#include <optional>
#include <variant>

namespace desktop {

using XSettingValue = std::variant<qint32, QString, QColor>;

// The settings in `block`, by name; nullopt when the block is damaged (too short for what it
// declares, an unknown byte order or setting type).
std::optional<QHash<QByteArray, XSettingValue>> parseXSettings(QByteArrayView block);

// The integer setting `name`, when present and an integer.
std::optional<qint32> xsettingsInteger(const QHash<QByteArray, XSettingValue>& settings, QByteArrayView name);

} // namespace desktop
