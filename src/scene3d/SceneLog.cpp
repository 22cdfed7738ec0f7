#include "scene3d/SceneLog.h"

Q_LOGGING_CATEGORY(lcScene, "lettrino.scene")
