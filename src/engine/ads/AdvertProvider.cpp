/*
 * Keeps one process-wide pointer to the advert provider in use, null until set.
 */
#include "engine/ads/Advert.h"

namespace engine {
namespace {
AdvertProvider* current = nullptr;
}  // namespace

AdvertProvider* AdvertProvider::Current() { return current; }
void AdvertProvider::SetCurrent(AdvertProvider* provider) { current = provider; }

}  // namespace engine
