#include "styles/StyleInstance.h"

#include "styles/StyleLibrary.h"
#include "styles/StylesLog.h"

#include <QVariantAnimation>

#include <cmath>

namespace styles {

namespace {

// A style that names itself as a nested control would never end.
constexpr int kMaxNesting = 8;

struct Condition {
    QString property;
    QString value;
};

std::vector<Condition> parseConditions(const QString& text) {
    std::vector<Condition> conditions;
    for (const auto& item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const auto equals = item.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        conditions.push_back({item.left(equals).trimmed(), item.mid(equals + 1).trimmed()});
    }
    return conditions;
}

bool names(const std::vector<Condition>& conditions, const QString& property) {
    for (const auto& condition : conditions) {
        if (condition.property.compare(property, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QColor mix(const QColor& from, const QColor& to, double t) {
    const auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()), channel(from.alpha(), to.alpha()));
}

} // namespace

QString stateName(StateProperty property) {
    switch (property) {
    case StateProperty::IsMouseOver:
        return QStringLiteral("IsMouseOver");
    case StateProperty::IsPressed:
        return QStringLiteral("IsPressed");
    case StateProperty::IsFocused:
        return QStringLiteral("IsFocused");
    case StateProperty::IsChecked:
        return QStringLiteral("IsChecked");
    case StateProperty::IsSelected:
        return QStringLiteral("IsSelected");
    case StateProperty::IsOpen:
        return QStringLiteral("IsOpen");
    }
    return {};
}

struct StyleInstance::Runner {
    StyleObject* target = nullptr;
    Animation definition;
    std::vector<Condition> trigger;
    std::vector<Condition> inverseTrigger;
    QVariantAnimation* animation = nullptr; // null for animations too short to be timed
    bool backward = false;

    bool hasTrigger() const { return !trigger.empty() || !inverseTrigger.empty(); }
};

StyleInstance::StyleInstance(const StyleObject& style, const StyleLibrary* library, const StyleBook* theme,
                             QObject* parent)
    : StyleInstance(style, library, theme, 0, parent) {}

StyleInstance::StyleInstance(const StyleObject& style, const StyleLibrary* library, const StyleBook* theme,
                             int depth, QObject* parent)
    : QObject(parent), fRoot(std::make_unique<StyleObject>(style)), fLibrary(library), fTheme(theme) {
    for (const auto property :
         {StateProperty::IsMouseOver, StateProperty::IsPressed, StateProperty::IsFocused,
          StateProperty::IsChecked, StateProperty::IsSelected, StateProperty::IsOpen})
        fStates.emplace_back(stateName(property), false);
    collect(*fRoot, depth);
}

StyleInstance::~StyleInstance() = default;

void StyleInstance::collect(StyleObject& object, int depth) {
    for (const auto& animation : object.animations) {
        auto runner = std::make_unique<Runner>();
        runner->target = &object;
        runner->definition = animation;
        runner->trigger = parseConditions(animation.trigger);
        runner->inverseTrigger = parseConditions(animation.inverseTrigger);
        const int ms = int(std::lround(animation.seconds * 1000));
        if (ms > 0) {
            runner->animation = new QVariantAnimation(this);
            runner->animation->setStartValue(0.0);
            runner->animation->setEndValue(1.0);
            runner->animation->setDuration(ms);
            Runner* raw = runner.get();
            connect(runner->animation, &QVariantAnimation::valueChanged, this,
                    [this, raw](const QVariant& value) {
                        apply(*raw, value.toDouble());
                        Q_EMIT changed();
                    });
        }
        fRunners.push_back(std::move(runner));
    }
    if (object.kind == ObjectKind::Control) {
        if (!fLibrary || depth >= kMaxNesting)
            return;
        const StyleObject* style = fLibrary->findNamed(fTheme, object.controlStyle);
        if (!style || style->kind == ObjectKind::Native)
            return;
        auto* nested = new StyleInstance(*style, fLibrary, fTheme, depth + 1, this);
        connect(nested, &StyleInstance::changed, this, &StyleInstance::changed);
        fNested.emplace_back(&object, nested);
        return;
    }
    for (auto& child : object.children)
        collect(child, depth);
}

StyleInstance* StyleInstance::nested(const StyleObject* controlPart) const {
    for (const auto& [part, instance] : fNested) {
        if (part == controlPart)
            return instance;
    }
    return nullptr;
}

StyleInstance* StyleInstance::nested(QStringView partName) const {
    return nested(fRoot->part(partName));
}

bool StyleInstance::state(StateProperty property) const {
    const QString name = stateName(property);
    for (const auto& [key, value] : fStates) {
        if (key == name)
            return value;
    }
    return false;
}

void StyleInstance::setState(StateProperty property, bool value) {
    const QString name = stateName(property);
    for (auto& [key, current] : fStates) {
        if (key != name)
            continue;
        if (current == value)
            return;
        current = value;
        break;
    }
    if (fStarted)
        onStateChanged(name);
}

bool StyleInstance::conditionsHold(const QString& conditions) const {
    const auto parsed = parseConditions(conditions);
    if (parsed.empty())
        return false;
    for (const auto& condition : parsed) {
        bool known = false;
        for (const auto& [key, value] : fStates) {
            if (key.compare(condition.property, Qt::CaseInsensitive) != 0)
                continue;
            known = true;
            const QString text = value ? QStringLiteral("True") : QStringLiteral("False");
            if (text.compare(condition.value, Qt::CaseInsensitive) != 0)
                return false;
        }
        if (!known)
            return false;
    }
    return true;
}

bool StyleInstance::glowOn(const StyleObject& object) const {
    return object.glow && conditionsHold(object.glow->trigger);
}

bool StyleInstance::isAnimating() const {
    for (const auto& runner : fRunners) {
        if (runner->animation && runner->animation->state() == QAbstractAnimation::Running)
            return true;
    }
    for (const auto& [part, instance] : fNested) {
        if (instance->isAnimating())
            return true;
    }
    return false;
}

void StyleInstance::start() {
    if (fStarted)
        return;
    fStarted = true;
    for (auto& runner : fRunners) {
        if (runner->definition.enabled)
            run(*runner, runner->definition.inverse);
    }
    for (const auto& [name, value] : std::vector(fStates)) {
        if (value)
            onStateChanged(name);
    }
    for (const auto& [part, instance] : fNested)
        instance->start();
    Q_EMIT changed();
}

void StyleInstance::apply(Runner& runner, double progress) {
    const auto& definition = runner.definition;
    if (definition.property.compare(QLatin1String("Fill.Color"), Qt::CaseInsensitive) == 0) {
        runner.target->fill.setFirstColour(mix(definition.start.value<QColor>(),
                                               definition.stop.value<QColor>(),
                                               std::clamp(progress, 0.0, 1.0)));
    } else if (definition.property.compare(QLatin1String("Opacity"), Qt::CaseInsensitive) == 0) {
        const double from = definition.start.toDouble();
        const double to = definition.stop.toDouble();
        runner.target->opacity = from + (to - from) * std::clamp(progress, 0.0, 1.0);
    } else {
        qCWarning(lcStyles) << "animation of an unknown property" << definition.property;
    }
}

void StyleInstance::run(Runner& runner, bool backward) {
    runner.backward = backward;
    // The value the run starts from is shown at once, not only at the animation timer's next tick.
    apply(runner, backward ? 1.0 : 0.0);
    if (!runner.animation) {
        apply(runner, backward ? 0.0 : 1.0);
        return;
    }
    runner.animation->stop();
    runner.animation->setDirection(backward ? QAbstractAnimation::Backward : QAbstractAnimation::Forward);
    runner.animation->start();
}

void StyleInstance::finishTriggered() {
    for (auto& runner : fRunners) {
        if (!runner->hasTrigger() || !runner->animation)
            continue;
        if (runner->animation->state() != QAbstractAnimation::Stopped) {
            apply(*runner, runner->backward ? 0.0 : 1.0);
            runner->animation->stop();
        }
    }
}

void StyleInstance::onStateChanged(const QString& property) {
    finishTriggered();
    for (auto& runner : fRunners) {
        const bool namedByInverse = names(runner->inverseTrigger, property);
        const bool namedByTrigger = names(runner->trigger, property);
        if (!namedByInverse && !namedByTrigger)
            continue;
        if (!runner->inverseTrigger.empty() && conditionsHold(runner->definition.inverseTrigger))
            run(*runner, true);
        else if (!runner->trigger.empty() && conditionsHold(runner->definition.trigger))
            run(*runner, runner->definition.inverse);
    }
    Q_EMIT changed();
}

} // namespace styles
