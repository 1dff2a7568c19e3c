// What the browser benchmarks share: the figure's line, medians, the CPU time of a browser's
// renderer and GPU processes, and the quads a scene draws.
import fs from 'node:fs';
import { freshProfile, launch, openPage, walk } from '../tests/web/browser.mjs';

const CLOCK_TICKS_PER_SECOND = 100;

// Runs body(page, browser) on a page of a browser with a fresh profile, a first visit, and
// closes both after.
export async function inFreshBrowser(body) {
  const profile = freshProfile();
  const browser = await launch(profile);
  try {
    return await body(await openPage(browser), browser);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// NAME: VALUE UNIT (baseline BASE UNIT, ratio R), with the spread of the rounds when given.
export function figure(name, value, unit, base, spread = '') {
  const ratio = base === undefined ? '' : ` (baseline ${base.toPrecision(4)} ${unit}, ratio ${(value / base).toFixed(3)})`;
  console.log(`${name}: ${value.toPrecision(4)} ${unit}${ratio}${spread}`);
}

export function spreadOf(values, digits = 3) {
  return ` [rounds ${values.map((v) => v.toPrecision(digits)).join(', ')}]`;
}

function stat(pid) {
  try {
    const text = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    // The command may hold spaces and brackets: the fields after it count from its last ')'.
    const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
    return { ppid: Number(fields[1]), cpu: (Number(fields[11]) + Number(fields[12])) / CLOCK_TICKS_PER_SECOND };
  } catch (e) {
    return null;
  }
}

function commandLine(pid) {
  try {
    return fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
  } catch (e) {
    return '';
  }
}

// Seconds of CPU that the browser's renderers and its GPU process have used so far.
export function drawingProcessesCpu(browser) {
  const root = browser.process().pid;
  const parents = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    const found = stat(name);
    if (found) parents.set(Number(name), found);
  }
  const descends = (pid) => {
    for (let at = pid; at > 1; at = parents.get(at) ? parents.get(at).ppid : 0) if (at === root) return true;
    return false;
  };
  let seconds = 0;
  for (const [pid, found] of parents) {
    if (!descends(pid)) continue;
    const line = commandLine(pid);
    if (line.includes('--type=renderer') || line.includes('--type=gpu-process')) seconds += found.cpu;
  }
  return seconds;
}

// The quads a dump's shown scene draws, in frame pixels (x, y from the top-left, w, h): every
// visible sprite, label and button with a picture or text.
export function quadsOf(dump) {
  const scale = dump.frame.w / dump.visible.w;
  const scene = dump.scenes[dump.scenes.length - 1];
  return walk(scene).filter((n) => n.visible && n.opacity > 0 && (n.picture || n.text) && n.box[2] > 0)
    .map((n) => n.box)
    .map(([x, y, w, h]) => [(x - dump.visible.x) * scale, dump.frame.h - (y + h - dump.visible.y) * scale, w * scale, h * scale]
      .map(Math.round));
}
