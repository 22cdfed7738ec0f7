#pragma once
// A control's own copy of its style: the tree with its current colours and opacities, the
// control's state (pointer over, pressed, focused, checked, selected, open), and the animations and
// glows that answer it. When a state changes, every animation that has a trigger is first stopped
// (a running one jumps to its end value); then an animation whose inverse trigger now holds runs
// backward, else one whose trigger now holds runs forward (backward with its inverse flag). An
// animation of "Fill.Color" on a gradient changes its first stop only. A glow is on exactly while
// its trigger holds. Animations run on QVariantAnimation, so Qt's animation timer drives them.
//
// Nested controls of the style (the arrow buttons, track and thumb of a scroll bar, the thumb of a
// track bar) get instances of their own styles, each with its own state.

#include "styles/StyleObject.h"

#include <QObject>

#include <memory>
#include <vector>

class QVariantAnimation;

namespace styles {

class StyleBook;
class StyleLibrary;

enum class StateProperty { IsMouseOver, IsPressed, IsFocused, IsChecked, IsSelected, IsOpen };
QString stateName(StateProperty property);

class StyleInstance : public QObject {
    Q_OBJECT
public:
    // Copies `style`. Nested controls' styles are looked up by name in `library` for a window whose
    // theme is `theme`; without a library they have no instance.
    StyleInstance(const StyleObject& style, const StyleLibrary* library, const StyleBook* theme,
                  QObject* parent = nullptr);
    ~StyleInstance() override;

    const StyleObject& root() const { return *fRoot; }
    // For putting a picture or a text into the copy; the structure of the tree must not change.
    StyleObject& root() { return *fRoot; }
    const StyleObject* part(QStringView name) const { return fRoot->part(name); }

    // The instance of the nested control `controlPart` (an object of this tree), or of the first
    // nested control named `partName`; null when the style names none that exists.
    StyleInstance* nested(const StyleObject* controlPart) const;
    StyleInstance* nested(QStringView partName) const;

    bool state(StateProperty property) const;
    // Records the state; once started, a change runs the triggered animations.
    void setState(StateProperty property, bool value);
    // Starts the animations stored as enabled, then answers every state that already holds, as
    // a control does once it has its style. Nested instances start with it.
    void start();
    bool isStarted() const { return fStarted; }

    // Whether `object`'s glow is on now (false for an object without a glow).
    bool glowOn(const StyleObject& object) const;
    // Whether the conditions ("IsMouseOver=true;IsPressed=false") all hold now.
    bool conditionsHold(const QString& conditions) const;
    bool isAnimating() const;

Q_SIGNALS:
    // Something that is drawn changed: an animated value, a glow, a nested instance.
    void changed();

private:
    struct Runner;

    StyleInstance(const StyleObject& style, const StyleLibrary* library, const StyleBook* theme, int depth,
                  QObject* parent);

    void collect(StyleObject& object, int depth);
    void onStateChanged(const QString& property);
    void run(Runner& runner, bool backward);
    void finishTriggered();
    static void apply(Runner& runner, double progress);

    std::unique_ptr<StyleObject> fRoot;
    const StyleLibrary* fLibrary = nullptr;
    const StyleBook* fTheme = nullptr;
    std::vector<std::unique_ptr<Runner>> fRunners;
    std::vector<std::pair<const StyleObject*, StyleInstance*>> fNested;
    std::vector<std::pair<QString, bool>> fStates;
    bool fStarted = false;
};

} // namespace styles
