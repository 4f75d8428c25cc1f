/*
 * Ties an advert to the world it was made in and sends its listener callbacks through that world's
 * queue, without a queued callback keeping the advert alive.
 */
#include "engine/ads/AdSdk.h"

#include "engine/scene/World.h"

namespace engine {

RewardAd::RewardAd(RewardAdRequest request) : request_(std::move(request)) {
  if (World::Exists()) worldId_ = World::Current().id();
}

void RewardAd::Deliver(std::function<void(RewardAdListener&, RewardAd&)> callback) {
  // Empty unless a shared_ptr owns the advert, in which case the callback is dropped at the lock
  // below.
  std::weak_ptr<RewardAd> self = weak_from_this();
  World::PostTo(worldId_, [self, callback = std::move(callback)] {
    std::shared_ptr<RewardAd> ad = self.lock();
    if (!ad) return;
    // Held for the call: the listener may replace itself meanwhile.
    std::shared_ptr<RewardAdListener> listener = ad->listener_;
    // The listener is read on delivery, so one set after queueing still receives the callback.
    if (listener) callback(*listener, *ad);
  });
}

}  // namespace engine
