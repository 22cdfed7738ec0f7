#pragma once
// The caption both browsing windows' layouts carry (translated with the window), which is also the
// title of the start-up messages.

#include <QString>

QString browsingWindowCaption();
