#include "install/ChangeWays.h"

#include "fontservice/FontStore.h"

FontStore& ChangeWays::store(InstallPlace place) {
    return place == InstallPlace::PerUser ? userFontStore() : fontStore();
}

WayDecision ChangeWays::decide(InstallPlace place) {
    WayDecision decision;
    FontStore& places = store(place);
    decision.placesProblem = places.placesProblem();
    if (!decision.placesProblem.ok())
        return decision;
    if (places.hasRights())
        decision.way = ChangeWay::Direct;
    else if (place == InstallPlace::MachineWide && polkitWayExists())
        decision.way = ChangeWay::Polkit;
    return decision;
}

HelperCommand ChangeWays::helperCommand(const FontHelperRequest& request) const {
    return {QString::fromLatin1(kPkexecPath), pkexecArguments(fontsHelperPath(), request)};
}

ChangeWays& processChangeWays() {
    static ChangeWays ways;
    return ways;
}

FontResult fontPlacesProblem() {
    return processChangeWays().store(InstallPlace::MachineWide).placesProblem();
}

ChangeWay changeWay() {
    return processChangeWays().decide(InstallPlace::MachineWide).way;
}
