// web_first_frame: from navigation to the first frame of the home page, a first visit in
// headless Chromium on 127.0.0.1 as a phone (390 x 844 CSS pixels at 3 device pixels each),
// against the bare page (bare.html: the same page machinery presenting one SDL frame of the same
// size); the median of alternating rounds, each on a fresh profile. Also the compressed bytes on
// the wire of what that first frame waits for (web_bytes_first_frame: all that came before it
// but the wide pack and the rest, which come beside it and are not waited for) and of the whole
// version (web_bytes_total), as the page's own Resource Timing gives them (transferSize: bodies
// as sent, Brotli or gzip, with their headers). The service worker's re-checks of the same files
// are 304s without a body and are not counted.
//
// Usage: node bench/web_first_frame.mjs SITE_DIR [ROUNDS]
import { serve, waitForGame } from '../tests/web/browser.mjs';
import { inFreshBrowser } from './web_common.mjs';

const [site, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText) || 7;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Bytes of the navigation and every resource that had arrived by `until` (ms since navigation),
// the packs that a phone's first frame does not wait for (the wide one and the rest) left out
// unless they are counted too.
function bytesBy(page, until, withTheRest) {
  return page.evaluate((limit, rest) => {
    const later = [window.purrloftRelease.wide.file, window.purrloftRelease.rest.file];
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    return entries.filter((e) => e.responseEnd <= limit && (rest || !later.some((file) => e.name.endsWith(file))))
      .reduce((sum, e) => sum + e.transferSize, 0);
  }, until, withTheRest);
}

function visit(url, whole) {
  return inFreshBrowser(async (page) => {
    await page.goto(url);
    await waitForGame(page, 'firstFrameAt', 120000);
    const firstFrame = await page.evaluate(() => window.purrloft.firstFrameAt);
    if (!whole) return { firstFrame };
    await waitForGame(page, 'allAssetsAt', 120000);
    const complete = await page.evaluate(() => window.purrloft.allAssetsAt);
    return {
      firstFrame,
      bytesFirstFrame: await bytesBy(page, firstFrame, false),
      bytesTotal: await bytesBy(page, complete + 1, true),
    };
  });
}

const server = await serve(site);
const game = [];
const bare = [];
let bytes = null;
try {
  for (let round = 0; round < rounds; round++) {
    const visited = await visit(server.url + '?lang=en', round === 0);
    if (round === 0) bytes = visited;
    game.push(visited.firstFrame);
    bare.push((await visit(server.url + 'bare.html', false)).firstFrame);
  }
} finally {
  await server.stop();
}
const ours = median(game) / 1000;
const baseline = median(bare) / 1000;
console.log(`web_first_frame: ${ours.toPrecision(4)} s (baseline ${baseline.toPrecision(4)} s, ratio ${(ours / baseline).toFixed(3)})` +
  ` [rounds ${game.map((ms) => (ms / 1000).toPrecision(3)).join(', ')}; bare ${bare.map((ms) => (ms / 1000).toPrecision(3)).join(', ')}]`);
console.log(`web_bytes_first_frame: ${(bytes.bytesFirstFrame / 1e6).toFixed(3)} MB`);
console.log(`web_bytes_total: ${(bytes.bytesTotal / 1e6).toFixed(3)} MB`);
