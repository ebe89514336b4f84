// The MP3 metadata classes in one include: the MPEG stream scan, the ID3v1 tag
// and the ID3v2 tag with its frames.
#pragma once

#include "mp3meta/ID3v2Frames.h"
#include "mp3meta/U_CharCode.h"
#include "mp3meta/id3v1_tag.h"
#include "mp3meta/id3v2_tag.h"
#include "mp3meta/mp3_error.h"
#include "mp3meta/mpeg_info.h"
#include "mp3meta/streams.h"
