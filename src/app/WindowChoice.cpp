#include "app/WindowChoice.h"

#include "app/AppLog.h"
#include "collection/globals.h"
#include "coverflow/CoverFlowWindow.h"
#include "listwindow/ListWindow.h"
#include "scene3d/Viewport3D.h"

BrowsingWindow chooseBrowsingWindow(const ::Viewport3D& viewport) {
    if (paramExists(QStringLiteral("nogl"))) {
        qCInfo(lcApp) << "window choice: list window (/nogl)";
        return BrowsingWindow::List;
    }
    if (!viewport.isContextValid()) {
        qCInfo(lcApp) << "window choice: list window (no 3D device)";
        return BrowsingWindow::List;
    }
    qCInfo(lcApp) << "window choice: cover flow";
    return BrowsingWindow::CoverFlow;
}

BrowsingWindow createListWindow(TForm3& list, TFrmMain& main) {
    const BrowsingWindow choice = chooseBrowsingWindow(*main.Viewport3D);
    if (choice == BrowsingWindow::List)
        list.showFamilies(main.families(), main.formatChoice());
    list.FormCreate(&list);
    if (list.isListMode())
        main.hide();
    return choice;
}
