#include <string>

#include "engine/Log.h"

int main(int /*argc*/, char** /*argv*/) {
    Log::OpenFile(Log::DefaultFilePath());
    Log::Debug(std::string("Velmora ") + VELMORA_VERSION + " started");
    return 0;
}
