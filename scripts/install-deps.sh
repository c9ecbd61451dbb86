#!/bin/sh
# Installs every Debian package that building, testing and running the
# programs need.  Run as root (or through sudo) on Debian 12.
set -e
SUDO=
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y \
  build-essential cmake ninja-build pkg-config \
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev libqt6svg6-dev libqt6opengl6-dev \
  libqt6multimedia6 libqt6multimediawidgets6 qt6-qpa-plugins \
  libjpeg-dev libjpeg-turbo-progs libuemf-dev libbenchmark-dev \
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-libav \
  timgm6mb-soundfont pulseaudio \
  fonts-liberation fontconfig \
  xvfb xauth x11-apps xdotool imagemagick libmagickcore-6.q16-6-extra sox ffmpeg poppler-utils libvips-tools \
  zenity \
  clang libclang-rt-14-dev llvm-14
