#include "host/sdl/realtime_host.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <thread>
#include <utility>

#include "host/frame_mailbox.h"
#include "host/listener_fanout.h"
#include "host/machine_pacer.h"
#include "host/run_outputs.h"
#include "host/run_statistics.h"
#include "host/scene_title.h"
#include "host/screenshot.h"
#include "host/sdl/audio_output.h"
#include "host/sdl/presenter.h"
#include "host/sdl/sdl_keys.h"
#include "host/sdl/sdl_window.h"
#include "host/show_session.h"
#include "host/stop_on_signals.h"

namespace host {
namespace {

// The events of the host's own, from SDL_RegisterEvents: a new frame in the mailbox, the show's thread
// ended, a new scene for the title.
enum HostEvent : Uint32 { FRAME_EVENT, ENDED_EVENT, TITLE_EVENT, EVENT_COUNT };

void push_event(Uint32 type) {
  SDL_Event event = {};
  event.type = type;
  SDL_PushEvent(&event);
}

// The show on its own thread. However the main thread leaves, the run is stopped and the thread joined
// before the machine and the window go.
class ShowThread {
 public:
  ShowThread(pc::Machine& machine, WallClockPacer& pacer, const Options& options, Uint32 ended_event)
      : machine_(machine), pacer_(pacer), thread_([this, &options, ended_event] {
          try {
            end_ = run_show(machine_, options);
          } catch (...) {
            failure_ = std::current_exception();
          }
          push_event(ended_event);
        }) {}
  ~ShowThread() { join(); }
  ShowThread(const ShowThread&) = delete;
  ShowThread& operator=(const ShowThread&) = delete;

  // Ends the run at the machine's next point where time passes, waits for the thread and gives how the
  // run ended (or throws what ended it).
  RunEnd stop() {
    join();
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    return end_;
  }

 private:
  void join() {
    if (!thread_.joinable()) return;
    machine_.request_stop();
    pacer_.release();
    thread_.join();
  }

  pc::Machine& machine_;
  WallClockPacer& pacer_;
  RunEnd end_ = RunEnd::STOPPED;
  std::exception_ptr failure_;
  std::thread thread_;
};

bool is_host_key(const SDL_Keysym& key) {
  bool alt_enter = (key.mod & KMOD_ALT) && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER);
  bool ctrl_c = (key.mod & KMOD_CTRL) && key.sym == SDLK_c;
  return key.sym == SDLK_F11 || key.sym == SDLK_F12 || alt_enter || ctrl_c;
}

// The main thread's loop: everything it does happens in answer to an event, so it sleeps in between.
class EventLoop {
 public:
  EventLoop(SdlWindow& window, Presenter& presenter, FrameMailbox& mailbox, const SceneTitle& title,
            pc::Machine& machine, Uint32 first_event)
      : window_(window),
        presenter_(presenter),
        mailbox_(mailbox),
        title_(title),
        machine_(machine),
        frame_event_(first_event + FRAME_EVENT),
        ended_event_(first_event + ENDED_EVENT),
        title_event_(first_event + TITLE_EVENT) {}

  void run() {
    presenter_.show(frame_);
    presenter_.draw();
    SDL_Event event;
    while (running_ && SDL_WaitEvent(&event)) handle(event);
  }
  uint64_t frames_presented() const { return frames_presented_; }

 private:
  void handle(const SDL_Event& event) {
    if (event.type == frame_event_) {
      if (mailbox_.take(frame_)) {
        presenter_.show(frame_);
        presenter_.draw();
        ++frames_presented_;
      }
    } else if (event.type == title_event_) {
      window_.set_title(title_.title());
    } else if (event.type == ended_event_ || event.type == SDL_QUIT) {
      running_ = false;
    } else if (event.type == SDL_WINDOWEVENT) {
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) running_ = false;
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        presenter_.draw();
    } else if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
      presenter_.draw();
    } else if (event.type == SDL_KEYDOWN) {
      handle_key(event.key);
    } else if (event.type == SDL_TEXTINPUT) {
      for (pc::KeyStroke key : pc_keys_for_text(event.text.text)) machine_.post_key(key);
    }
  }

  void handle_key(const SDL_KeyboardEvent& press) {
    const SDL_Keysym& key = press.keysym;
    if (!is_host_key(key)) {
      if (std::optional<pc::KeyStroke> pc_key = pc_key_for_press(key)) machine_.post_key(*pc_key);
      return;
    }
    if (press.repeat) return;
    if (key.sym == SDLK_F12) {
      try {
        std::cout << "hdemo: saved " << save_screenshot(frame_).filename().string() << "\n";
      } catch (const std::exception& e) {
        std::cerr << "hdemo: " << e.what() << "\n";
      }
    } else if (key.sym == SDLK_c) {
      running_ = false;
    } else {
      window_.toggle_fullscreen();
    }
  }

  SdlWindow& window_;
  Presenter& presenter_;
  FrameMailbox& mailbox_;
  const SceneTitle& title_;
  pc::Machine& machine_;
  Uint32 frame_event_, ended_event_, title_event_;
  Frame frame_;
  bool running_ = true;
  uint64_t frames_presented_ = 0;
};

}  // namespace

int run_realtime(const Options& options, const ShowArchive& archive) {
  SdlWindow window(options.scale, options.fullscreen);
  Presenter presenter(window.renderer());
  const Uint32 first_event = SDL_RegisterEvents(EVENT_COUNT);
  const Uint32 frame_event = first_event + FRAME_EVENT, ended_event = first_event + ENDED_EVENT;

  pc::Machine machine(machine_config(options));
  prepare_machine(machine, options, archive);
  RunOutputs outputs(options, machine, archive);
  std::unique_ptr<AudioOutput> sound = AudioOutput::open(options.audio);
  WallClockPacer pacer;
  PacingListener pacing(pacer);
  FrameMailbox mailbox([frame_event] { push_event(frame_event); });
  SceneTitle title([title_event = first_event + TITLE_EVENT] { push_event(title_event); });
  ListenerFanout fanout;
  fanout.add(pacing);
  fanout.add(mailbox);
  fanout.add(title);
  if (sound) fanout.add(*sound);
  outputs.attach(fanout);
  std::unique_ptr<RunStatistics> statistics;
  if (std::getenv("HDEMO_STATISTICS")) {
    RunStatistics::SoundReadings readings;
    if (sound) readings = {[&sound] { return sound->underruns(); }, [&sound] { return sound->retuning(); }};
    statistics = std::make_unique<RunStatistics>(readings);
    fanout.add(*statistics);
    machine.set_recorder(&statistics->recorder());
  }
  machine.set_listener(&fanout);

  // SDL would turn the signals into a quit event that a main thread asleep in a hold never sees; the
  // machine, stopped, ends its thread, and that wakes the main thread.
  StopOnSignals stop_on_signals(machine);
  ShowThread show(machine, pacer, options, ended_event);
  EventLoop loop(window, presenter, mailbox, title, machine, first_event);
  loop.run();
  const RunEnd end = show.stop();
  if (sound) sound->report_underruns();
  if (statistics) std::cerr << statistics->summary(loop.frames_presented()) << "\n";
  outputs.finish(machine.now());
  return finish_run(end, outputs);
}

}  // namespace host
