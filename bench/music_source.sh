#!/usr/bin/env bash
# Writes a generated piece of music-like audio as a 44.1 kHz stereo WAV file,
# for measuring what LAME's VBR levels write: a variable bit rate depends on
# the signal, and pure tones or plain noise are nothing like what people
# convert. Each piece has a lead voice with overtones in eighth notes, a
# chord pad and a bass that change every bar, kick, snare and hi-hat, a noise
# floor, and echoes for room; the variant number sets tempo, key, brightness
# and how dense the mix is (from a sparse one to one with a distorted chord
# and a ride cymbal), so a handful of variants spans quiet to busy music.
#
#   bench/music_source.sh VARIANT SECONDS OUT.wav
#
# Other sample rates and mono are made from it with ffmpeg (-ar, -ac 1), as a
# recording is resampled or mixed down. Used by bench/vbr_rates.sh (variants
# 0-3) and bench/estimate.sh (variants 4 and 5, so that the estimate is
# checked on pieces it was not measured on).
set -euo pipefail

if [[ $# -ne 3 ]]; then
  echo "usage: $0 VARIANT SECONDS OUT.wav" >&2
  exit 2
fi
v="$1" secs="$2" out="$3"

# Numbers of the variant: tempo 84-153 bpm, key, 3-8 overtones of the lead,
# density 0..1 spread evenly over the variants (golden-ratio steps).
read -r beat root harmonics dense < <(awk -v v="$v" 'BEGIN {
  bpm = 84 + (v * 23) % 70
  d = v * 0.6180339887; d -= int(d)
  printf "%.6f %.4f %d %.4f\n", 60 / bpm, 110 * 2 ^ (((v * 5) % 12) / 12), 3 + (v * 3) % 6, d }')

eighth="mod(t,$beat/2)"
note="floor(t/($beat/2))"
# a seven-note mode: scale step to semitones
semi="floor(mod($note*5+floor($note/8)*3+$v,7)*12/7+0.5)"
lead=0
for ((k = 1; k <= harmonics; k++)); do
  lead+="+sin(2*PI*$k*$root*2*pow(2,$semi/12)*t)/pow($k,1.3)"
done
lead="0.22*min(1,$eighth*300)*exp(-5*$eighth)*($lead)"
chord="$root*pow(2,mod(floor(t/(4*$beat))*5,12)/12)"  # the chord's root, a new one every bar
pad="(sin(2*PI*$chord*t)+sin(2*PI*$chord*1.26*t)+sin(2*PI*$chord*1.5*t)+0.5*sin(2*PI*$chord*2*t))"
guitar="0.12*$dense*tanh(4*$pad)"
pad="0.07*$pad*(0.8+0.2*sin(2*PI*0.3*t))"
bass="0.25*min(1,mod(t,$beat)*200)*exp(-3*mod(t,$beat))*(sin(2*PI*$chord/2*t)+0.3*sin(2*PI*$chord*t))"
kick="0.35*exp(-9*mod(t,$beat))*sin(2*PI*(45+60*exp(-20*mod(t,$beat)))*mod(t,$beat))"
snare="0.18*exp(-18*mod(t+$beat,2*$beat))*(2*random(2)-1)"
hat="(0.04+0.06*$dense)*exp(-35*$eighth)"
ride="0.035*$dense*(0.6+0.4*exp(-6*mod(t,$beat)))"
hiss="0.004*(2*random(3)-1)"
common="$bass+$kick+$snare+$hiss"
left="0.8*$lead+1.2*$pad+1.1*$guitar+$hat*(2*random(0)-1)+$ride*(2*random(4)-1)+$common"
right="1.2*$lead+0.8*$pad+0.9*$guitar+$hat*(2*random(1)-1)+$ride*(2*random(5)-1)+$common"
echo_gain=$(awk -v d="$dense" 'BEGIN { printf "%.2f", 0.2 + 0.15 * d }')

ffmpeg -v error -y -f lavfi -i "aevalsrc='$left|$right':s=44100:c=stereo:d=$secs" \
  -af "aecho=0.8:0.8:23|41|67|89:$echo_gain|0.25|0.2|0.15,alimiter=limit=0.9" "$out"
