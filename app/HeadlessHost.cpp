/*
 * Turns a stop signal into an orderly quit: the handler only stores the signal's number, and
 * BeforeFrame later acts on it in ordinary code. The number and the saved handlers are shared by
 * the whole process, so two hosts must not be alive at once.
 */
#include "app/HeadlessHost.h"

#include <csignal>
#include <thread>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

volatile std::sig_atomic_t stopSignal = 0;
struct sigaction previousInt {};
struct sigaction previousTerm {};

void OnStopSignal(int signal) {
    stopSignal = signal;
}

}  // namespace

HeadlessHost::HeadlessHost() {
    // Cleared before the handlers go in, so that a signal arriving right after is kept.
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

HeadlessHost::~HeadlessHost() {
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

bool HeadlessHost::StopRequested() {
    return stopSignal != 0;
}

void HeadlessHost::BeforeFrame(Engine& engine) {
    if (stopSignal != 0 && !engine.QuitRequested()) {
        Log::Debug(std::string("Headless run: ") + (stopSignal == SIGINT ? "SIGINT" : "SIGTERM") +
                   " received, quitting");
        engine.Quit();
    }
}

void HeadlessHost::Wait(double seconds) {
    // Waits are a frame long at most, so a stop signal is noticed within a frame.
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}
