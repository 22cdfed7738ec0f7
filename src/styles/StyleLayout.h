#pragma once
// Where the objects of a style go inside a control's rectangle: docked children take strips off
// the parent's free area in child order, client children fill what is left, covering children take
// the parent's whole area, centred ones their size in the middle. Margins keep space free inside an
// object, padding around it; hidden objects take no space.

#include "styles/StyleObject.h"

#include <QRectF>

#include <vector>

namespace styles {

// The rectangle of every child of `parent` when the parent occupies `parentRect`, in child order
// (an empty rectangle for a hidden child).
std::vector<QRectF> layoutChildren(const StyleObject& parent, const QRectF& parentRect);

// Where `target` (an object in the tree under `root`) lies when the root occupies `rootRect`;
// an empty rectangle when it is not in the tree or is hidden. Does not descend into nested
// controls.
QRectF rectOf(const StyleObject& root, const QRectF& rootRect, const StyleObject* target);
// The same for the first part named `name`.
QRectF partRect(const StyleObject& root, const QRectF& rootRect, QStringView name);

QRectF shrunk(const QRectF& rect, const Margins& by);

} // namespace styles
