// web_interactive: from navigation to the first touch that acts, a first visit as a phone on an
// emulated 4G link (9 Mbps, 150 ms) with the CPU slowed 4x, against the bare page's first frame
// on the same link; the median of alternating rounds, each on a fresh profile. The touch is a
// tap on the first guide made as soon as the first frame shows; it acts when the game takes it
// (once the rest of the version is in, if it came before), which then closes the guide. Also
// the first frame itself on that link (web_first_frame_4g), against the same baseline.
//
// Usage: node bench/web_interactive.mjs SITE_DIR [ROUNDS]
import { emulatePhoneLink, play, serve, waitForGame } from '../tests/web/browser.mjs';
import { figure, inFreshBrowser, median, spreadOf } from './web_common.mjs';

const [site, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText) || 3;
const TIMEOUT_MS = 180000;

function visit(url, body) {
  return inFreshBrowser(async (page) => {
    await emulatePhoneLink(page);
    await page.goto(url, { timeout: TIMEOUT_MS });
    await waitForGame(page, 'firstFrameAt', TIMEOUT_MS);
    return body(page);
  });
}

async function firstTouchActs(page) {
  const [x, y] = await page.evaluate(() => [innerWidth / 2, innerHeight / 2]);
  await page.touchscreen.tap(x, y);
  await waitForGame(page, 'allAssetsAt', TIMEOUT_MS);
  const times = await page.evaluate(() => [window.purrloft.firstFrameAt, window.purrloft.allAssetsAt]);
  const shown = await play(page, 'dump -');
  if (shown.exit !== 0 || shown.files['-'].includes('PLHomeGuideView')) throw new Error('the early tap did not close the guide');
  return { firstFrame: times[0], acted: Math.max(times[0], times[1]) };
}

const server = await serve(site);
const acted = [];
const firstFrames = [];
const bare = [];
try {
  for (let round = 0; round < rounds; round++) {
    const game = await visit(server.url + '?lang=en', firstTouchActs);
    acted.push(game.acted / 1000);
    firstFrames.push(game.firstFrame / 1000);
    bare.push(await visit(server.url + 'bare.html', (page) => page.evaluate(() => window.purrloft.firstFrameAt)) / 1000);
  }
} finally {
  await server.stop();
}
figure('web_interactive', median(acted), 's', median(bare), spreadOf(acted) + ' bare' + spreadOf(bare));
figure('web_first_frame_4g', median(firstFrames), 's', median(bare), spreadOf(firstFrames));
