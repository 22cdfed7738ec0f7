#pragma once
// How many scans a JPEG file holds, found from its markers without decoding it. A progressive JPEG
// may hold any number of scans, and each scan costs its decoder a pass over every block of the
// picture, however few bytes it takes in the file (a run of empty blocks is coded in a few bits):
// a file of 1.7 MB with 30,000 scans of an 8192 x 4096 picture takes minutes to decode. Counting
// them first costs one read of the file.

#include <QtGlobal>

class QIODevice;

// The scans of the JPEG that starts at the device's position (its SOS markers), counted up to
// `stopAfter` (then that number is returned); the device is left wherever counting stopped. A file
// that is no JPEG, or whose markers are broken, has the scans found up to there.
int countJpegScans(QIODevice& device, int stopAfter);
