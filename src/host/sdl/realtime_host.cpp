// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/realtime_host.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <exception>
#include <fstream>
#include <iostream>
#include <thread>
#include <utility>

#include "host/listener_fanout.h"
#include "host/machine_pacer.h"
#include "host/outputs/run_outputs.h"
#include "host/outputs/screenshot.h"
#include "host/picture_mailbox.h"
#include "host/run_statistics.h"
#include "host/scene_title.h"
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
  return key.sym == SDLK_F9 || key.sym == SDLK_F11 || key.sym == SDLK_F12 || alt_enter || ctrl_c;
}

// A frame waiting to be shown, and when: the moment its sound reaches the listener.
struct PendingPicture {
  ShownPicture picture;
  AudioOutput::Clock::time_point due;
};

// How long the window's title names a look that F9 chose.
constexpr std::chrono::seconds LOOK_TITLE_TIME{2};

// Frames wait about 40 ms for their sound, three retraces; more than this are not kept.
constexpr std::size_t MOST_PENDING_FRAMES = 16;

// The main thread's loop: everything it does happens in answer to an event or at the moment a frame is
// due, so it sleeps in between. A frame is shown when its sound is heard, not when it is made, and at
// most one frame a display refresh (the latest due) is drawn.
class EventLoop {
 public:
  using Clock = AudioOutput::Clock;

  EventLoop(SdlWindow& window, Presenter& presenter, PictureMailbox& mailbox, const SceneTitle& title,
            pc::Machine& machine, const AudioOutput* sound, Uint32 first_event)
      : window_(window),
        presenter_(presenter),
        mailbox_(mailbox),
        title_(title),
        machine_(machine),
        sound_(sound),
        refresh_(window.refresh_interval()),
        frame_event_(first_event + FRAME_EVENT),
        ended_event_(first_event + ENDED_EVENT),
        title_event_(first_event + TITLE_EVENT) {
    if (const char* log = std::getenv("HDEMO_PRESENT_LOG")) present_log_.open(log);
  }

  void run() {
    presenter_.show(frame_);
    presenter_.draw();
    SDL_Event event;
    while (running_) {
      const int timeout = milliseconds_to_next_present();
      const bool got = timeout < 0 ? SDL_WaitEvent(&event) != 0 : SDL_WaitEventTimeout(&event, timeout) != 0;
      if (!got && timeout < 0) break;
      if (got) handle(event);
      present_due();
    }
  }
  uint64_t frames_presented() const { return frames_presented_; }

 private:
  void take_new_frame() {
    PendingPicture pending;
    if (!mailbox_.take(pending.picture)) return;
    // The frame of retrace n is what the monitor showed from retrace n - 1 on.
    const uint64_t shown_from_retrace = pending.picture.retrace > 0 ? pending.picture.retrace - 1 : 0;
    const pc::VirtualTime shown_from = static_cast<pc::VirtualTime>(shown_from_retrace) * pc::UNITS_PER_RETRACE;
    const std::optional<Clock::time_point> heard = sound_ ? sound_->heard_at(shown_from) : std::nullopt;
    pending.due = heard ? *heard : Clock::now();
    if (pending_.size() == MOST_PENDING_FRAMES) pending_.pop_front();
    pending_.push_back(std::move(pending));
  }

  // -1 when nothing waits; otherwise how long until the first waiting frame may be drawn, or the title
  // is due to be put back.
  int milliseconds_to_next_present() const {
    if (pending_.empty() && !title_back_at_) return -1;
    Clock::time_point at = pending_.empty() ? Clock::time_point::max() : std::max(pending_.front().due, next_present_);
    if (title_back_at_) at = std::min(at, *title_back_at_);
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(at - Clock::now()).count();
    return static_cast<int>(std::clamp<decltype(wait)>(wait, 0, 1000));
  }

  void present_due() {
    const Clock::time_point now = Clock::now();
    if (title_back_at_ && now >= *title_back_at_) {
      title_back_at_.reset();
      window_.set_title(title_.title());
    }
    if (pending_.empty() || now < next_present_ || pending_.front().due > now) return;
    while (!pending_.empty() && pending_.front().due <= now) {
      std::swap(frame_, pending_.front().picture);
      pending_.pop_front();
    }
    if (!presenter_.show(frame_)) return;
    presenter_.draw();
    ++frames_presented_;
    // A little short of a whole refresh, so that the wake-up's own lateness does not skip one.
    next_present_ = now + refresh_ - refresh_ / 16;
    if (present_log_)
      present_log_ << std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count()
                   << ' ' << frame_.retrace << '\n';
  }

  void handle(const SDL_Event& event) {
    if (event.type == frame_event_) {
      take_new_frame();
    } else if (event.type == title_event_) {
      if (!title_back_at_) window_.set_title(title_.title());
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
    } else if (key.sym == SDLK_F9) {
      next_look();
    } else if (key.sym == SDLK_c) {
      running_ = false;
    } else {
      window_.toggle_fullscreen();
    }
  }

  void next_look() {
    const auto at = std::find(std::begin(LOOKS), std::end(LOOKS), presenter_.look());
    const Look look = at + 1 < std::end(LOOKS) ? *(at + 1) : LOOKS[0];
    presenter_.set_look(look);
    presenter_.draw();
    window_.set_title(title_.title() + " - " + look_name(look) + " look");
    title_back_at_ = Clock::now() + LOOK_TITLE_TIME;
  }

  SdlWindow& window_;
  Presenter& presenter_;
  PictureMailbox& mailbox_;
  const SceneTitle& title_;
  pc::Machine& machine_;
  const AudioOutput* sound_;
  const Clock::duration refresh_;
  Uint32 frame_event_, ended_event_, title_event_;
  ShownPicture frame_;
  std::deque<PendingPicture> pending_;
  Clock::time_point next_present_{};
  std::optional<Clock::time_point> title_back_at_;  // while the title names the look
  std::ofstream present_log_;  // HDEMO_PRESENT_LOG: when each frame was drawn, for measuring the lag
  bool running_ = true;
  uint64_t frames_presented_ = 0;
};

}  // namespace

int run_realtime(const Options& options, const ShowArchive& archive) {
  SdlWindow window(options.scale, options.fullscreen);
  Presenter presenter(window.renderer());
  presenter.set_look(options.look.value_or(Look::SHARP));
  const Uint32 first_event = SDL_RegisterEvents(EVENT_COUNT);
  const Uint32 frame_event = first_event + FRAME_EVENT, ended_event = first_event + ENDED_EVENT;

  pc::Machine machine(machine_config(options));
  prepare_machine(machine, options, archive);
  RunOutputs outputs(options, machine, archive);
  // The device plays the run's one emulation of the chip, the samples that the files get.
  std::unique_ptr<AudioOutput> sound = AudioOutput::open(options.audio);
  if (sound) outputs.sound().add_device(*sound);
  WallClockPacer pacer;
  PacingListener pacing(pacer);
  PictureMailbox mailbox([frame_event] { push_event(frame_event); });
  SceneTitle title([title_event = first_event + TITLE_EVENT] { push_event(title_event); });
  ListenerFanout fanout;
  fanout.add(pacing);
  fanout.add(mailbox);
  fanout.add(title);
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
  EventLoop loop(window, presenter, mailbox, title, machine, sound.get(), first_event);
  loop.run();
  const RunEnd end = show.stop();
  if (sound) sound->report_underruns();
  if (statistics) std::cerr << statistics->summary(loop.frames_presented()) << "\n";
  outputs.finish(machine.now());
  return finish_run(end, outputs);
}

}  // namespace host
