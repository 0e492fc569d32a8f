// Built into every test program that reaches the engine: rooms, links and hand replayers made
// by the tests answer at once, without the pauses a person needs. The local room runs on the
// test's own thread, so tests reach into it directly; a test of the room on its own thread asks
// for it (LocalRoomTransport::RoomThread::own). A test that wants a pause
// sets it on the object (Room::setActionDelay, LocalRoomTransport::setConnectDelay,
// HandReplayer::setStepInterval).

#include "engine/core/LocalRoomTransport.h"
#include "engine/room/Room.h"
#include "engine/table/HandReplayer.h"

namespace {

const bool applied = [] {
    room::Room::defaultTimings().actionDelayMs = 0;
    // The lobby's statistics stay still; tests drive the directory themselves.
    room::Room::defaultTimings().lobbyClockMs = 3600 * 1000;
    LocalRoomTransport::setDefaultConnectDelay(0);
    LocalRoomTransport::setDefaultRoomThread(LocalRoomTransport::RoomThread::caller);
    HandReplayer::setDefaultStepInterval(0);
    return true;
}();

} // namespace
