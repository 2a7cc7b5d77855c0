#include "support/recording_window.h"
