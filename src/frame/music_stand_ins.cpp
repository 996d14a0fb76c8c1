#include "frame/music_stand_ins.h"

#include "pc/services.h"

// They do nothing until the music player lands, but note the call for the recorder.
void change_song(int16_t file_index, int16_t song_number) { pc::record("change_song", {file_index, song_number}); }
void stop_music() { pc::record("stop_music"); }
void restore_timer() { pc::record("restore_timer"); }
