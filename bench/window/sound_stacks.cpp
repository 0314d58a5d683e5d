/*
 * Starts a private PulseAudio server in a directory named after this process and turns sound
 * configurations into environment settings for a program to be started with. The server's address
 * is set only once its socket exists, and the PulseAudio entry is offered only then, so the server
 * object must outlive the programs that use it. Two readers of /proc report leftover audio threads
 * and the machine's load.
 */
#include "bench/window/sound_stacks.h"

#include <unistd.h>

#include <filesystem>
#include <sstream>

namespace sound_stacks {

using namespace window_testing;

NullSinkServer::NullSinkServer() : directory_("/tmp/kvr-pulse-" + std::to_string(getpid())) {
    std::filesystem::create_directories(directory_);
    const std::string socket = directory_ + "/native";
    // With -n no default script is loaded, so the two modules given here are all there is; the
    // negative idle time keeps the server up between clients.
    server_ = Process(
        {"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "-L",
         "module-null-sink", "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket},
        {{{"HOME", directory_},
          {"XDG_RUNTIME_DIR", directory_},
          {"PULSE_RUNTIME_PATH", directory_}},
         "",
         ""});
    // Gives up after 5 s, or at once when the server has ended; address_ then stays empty and ok()
    // is false.
    for (const double until = now_seconds() + 5; now_seconds() < until && server_.running();
         sleep_seconds(0.05)) {
        if (std::filesystem::exists(socket)) {
            address_ = "unix:" + socket;
            break;
        }
    }
}

NullSinkServer::~NullSinkServer() {
    server_.stop();
    std::filesystem::remove_all(directory_);
}

std::vector<Stack> stacks(const NullSinkServer& pulse) {
    // No sound device: none on these machines, so SDL probes and finds nothing; a PulseAudio
    // library finds no server to reach.
    std::vector<Stack> all{
        {"no sound device",
         {{"SDL_AUDIODRIVER", std::nullopt}, {"PULSE_SERVER", "unix:/nonexistent"}}},
        {"SDL's disk driver", {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/dev/null"}}},
        {"ALSA's null device", {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "null"}}},
    };
    if (pulse.ok()) {
        all.push_back({"a PulseAudio null sink",
                       {{"SDL_AUDIODRIVER", "pulseaudio"}, {"PULSE_SERVER", pulse.address()}}});
    }
    return all;
}

bool sound_threads_running(pid_t pid) {
    // With the error code, a task directory that cannot be opened gives an empty range instead of
    // an exception, so a process already gone counts as having no sound threads.
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        const std::string name = read_file(task.path() / "comm");
        for (const char* prefix : {"SDLAudio", "SDLHotplug", "PulseHotplug"}) {
            // Matches at position 0 only, so a name with a suffix after the prefix counts too.
            if (name.rfind(prefix, 0) == 0) return true;
        }
    }
    return false;
}

std::string load_average() {
    std::istringstream fields(read_file("/proc/loadavg"));
    std::string one, five, fifteen;
    fields >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

}  // namespace sound_stacks
