#include "frame/music_stand_ins.h"

// They do nothing until the music player lands.
void change_song(int16_t /*file_index*/, int16_t /*song_number*/) {}
void stop_music() {}
void restore_timer() {}
