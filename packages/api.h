#pragma once
// What the layer exports to the business areas (the rest is hidden).
#define KARVO_PACKAGES_API __attribute__((visibility("default")))
