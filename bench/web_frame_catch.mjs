// web_frame_catch: the frame time of the catch game in the page as a phone (1170 x 2532 device
// pixels) in headless Chromium, the mean time between the page's animation frames over 10 s,
// against the bare page (bare.html) drawing as many textured quads of the same sizes at the
// same places every frame, in the same browser; the median of alternating rounds, each on a
// fresh profile.
//
// Usage: node bench/web_frame_catch.mjs SITE_DIR [ROUNDS]
import { openCatch, serve, waitForGame } from '../tests/web/browser.mjs';
import { figure, inFreshBrowser, median, quadsOf, spreadOf } from './web_common.mjs';

const [site, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText) || 3;
const MEASURED_MS = 10000;

// The mean time between animation frames, in ms, over the measured stretch.
function frameTime(page) {
  return page.evaluate((ms) => new Promise((resolve) => {
    const times = [];
    const end = performance.now() + ms;
    const frame = (now) => {
      times.push(now);
      if (now < end) requestAnimationFrame(frame);
      else resolve((times[times.length - 1] - times[0]) / (times.length - 1));
    };
    requestAnimationFrame(frame);
  }), MEASURED_MS);
}

const server = await serve(site);
const game = [];
const bare = [];
try {
  for (let round = 0; round < rounds; round++) {
    let quads = [];
    game.push(await inFreshBrowser(async (page) => {
      await page.goto(server.url + '?lang=en');
      await waitForGame(page);
      quads = quadsOf(await openCatch(page));
      return frameTime(page);
    }));
    bare.push(await inFreshBrowser(async (page) => {
      await page.goto(server.url + 'bare.html?quads=' + quads.map((q) => q.join(',')).join(';'));
      await waitForGame(page, 'firstFrameAt');
      return frameTime(page);
    }));
  }
} finally {
  await server.stop();
}
figure('web_frame_catch', median(game), 'ms', median(bare), spreadOf(game) + ' bare' + spreadOf(bare));
