// web_memory_tour: the memory of the browser version over the walk through every screen of
// tests/e2e/tour.script (without its pictures and dumps), played through window.purrloft.run in
// headless Chromium as a phone (390 x 844 CSS pixels at 3 device pixels each, a 1170 x 2532
// frame): the peak of the game's heap over the whole tour against its peak while only the home
// page had been shown (the tour's first part, up to the cats' arrival). Also
// web_memory_size: the WebAssembly memory at the end of the tour, which only grows and so is
// its peak, against the most it may grow to, which iOS holds at 256 MB.
//
// Usage: node bench/web_memory_tour.mjs SITE_DIR TOUR_SCRIPT
import { freshProfile, launch, openPage, serve, waitForGame } from '../tests/web/browser.mjs';
import fs from 'node:fs';

const [site, tourFile] = process.argv.slice(2);
const HOME_MARK = 'dump home-cats.json';
const OUTPUTS = ['screenshot ', 'dump ', 'settings ', 'events '];
const MAXIMUM_MB = 256;

const lines = fs.readFileSync(tourFile, 'utf8').split('\n').map((line) => line.trim());
const mark = lines.indexOf(HOME_MARK);
if (mark < 0) throw new Error(`${tourFile} no longer has the line '${HOME_MARK}'`);
const commands = (part) => part.filter((line) => line && !line.startsWith('#') &&
  !OUTPUTS.some((output) => line.startsWith(output))).join('\n') + '\n';

async function playAndMeasure(page, script) {
  return page.evaluate(async (text) => {
    const result = await window.purrloft.run(text);
    if (result.exit !== 0) throw new Error('the tour stopped: ' + result.error);
    return { heap: Module._pl_heap_peak(), memory: Module.HEAPU8.buffer.byteLength };
  }, script);
}

const server = await serve(site);
const profile = freshProfile();
const browser = await launch(profile);
try {
  const page = await openPage(browser);
  await page.goto(server.url + '?lang=en&seed=7&clock=1767225600');
  await waitForGame(page);
  const home = await playAndMeasure(page, commands(lines.slice(0, mark)));
  const tour = await playAndMeasure(page, commands(lines.slice(mark)));
  const mb = (bytes) => bytes / (1024 * 1024);
  console.log(`web_memory_tour: ${mb(tour.heap).toPrecision(4)} MiB (baseline ${mb(home.heap).toPrecision(4)} MiB, ` +
    `ratio ${(tour.heap / home.heap).toFixed(3)})`);
  console.log(`web_memory_size: ${mb(tour.memory).toPrecision(4)} MiB (baseline ${MAXIMUM_MB} MiB, ` +
    `ratio ${(mb(tour.memory) / MAXIMUM_MB).toFixed(3)})`);
} finally {
  await browser.close();
  await server.stop();
  fs.rmSync(profile, { recursive: true, force: true });
}
