/*
 * Defines the single state object the windows share, with default values.
 */
#include "common/Common.h"

CommonState common;
