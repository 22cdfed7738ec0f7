#pragma once
// An X server of the test's own (Xvfb on a free display it picks itself), for tests that change
// what a display publishes (XSETTINGS, selections) and must not disturb the other tests sharing
// the display the test run provides. Made before the QApplication, so that Qt connects to it:
// the constructor points DISPLAY at it. The server goes with the object.

#include <QByteArray>

#include <sys/types.h>

class PrivateXServer {
public:
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":N", empty when the server could not be started (error() says why).
    QByteArray display() const { return fDisplay; }
    QByteArray error() const { return fError; }

private:
    pid_t fPid = -1;
    QByteArray fDisplay;
    QByteArray fError;
};
