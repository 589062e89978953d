#pragma once

// A timer period in whole milliseconds from a time in seconds, truncated
// toward zero as the slideshow's timing always was (1.005 s gives 1004 ms:
// 1000 x 1.005 lies just below 1005 in double precision).
//
// Any double is safe to pass: NaN, zero and negative times give 0, and times
// whose milliseconds do not fit an int give INT_MAX. Converting such a value
// with a plain int() cast is undefined behaviour, and these values can reach
// here from a pasted field or a hand-edited preferences file.
int msFromSeconds(double seconds);
