// What the page says, in the device's language: messages over the game, a toast while touches
// wait for the files, and the bars that show the files coming (the splash's, then a thin one
// at the bottom once the game shows).
import { LOADING_TOAST_MS, release } from './config.js';
import { chinese } from './language.js';

const TEXTS = {
  noWasm: ['This browser cannot run Purrloft2: it needs WebAssembly and WebGL. Try a recent Chrome, Firefox or Safari.',
    '这个浏览器无法运行 Purrloft2：它需要 WebAssembly 和 WebGL。请换用较新的 Chrome、Firefox 或 Safari。'],
  elsewhere: ['Purrloft2 is already open in another tab or window. Play on there, or close it and this one starts.',
    'Purrloft2 已经在另一个标签页或窗口中打开。请在那里继续玩，或关掉它，这里就会开始。'],
  loadFailed: ['Purrloft2 could not be loaded. Check the connection and reload the page.',
    'Purrloft2 没能加载。请检查网络后刷新页面。'],
  restFailed: ['Part of the game is still missing; check the connection. Trying again…',
    '游戏还有一部分没有下载完，请检查网络。正在重试……'],
  cannotStart: ['Purrloft2 cannot start in this browser.', 'Purrloft2 无法在这个浏览器中启动。'],
  crashed: ['Sorry, something went wrong and the game stopped. Your progress up to now is saved. Reload the page to play on.',
    '抱歉，出了点问题，游戏停止了。到目前为止的进度已经保存。刷新页面即可继续。'],
  reload: ['Reload', '刷新'],
  loading: ['Loading…', '加载中……'],
};
const text = (key) => TEXTS[key][chinese ? 1 : 0];

export const progress = document.getElementById('progress');
const bars = [document.getElementById('progress-bar'), document.getElementById('splash-bar')];

export function say(key, withReload) {
  const box = document.getElementById('message');
  box.textContent = text(key);
  if (withReload) {
    const button = document.createElement('button');
    button.textContent = text('reload');
    button.addEventListener('click', () => location.reload());
    box.appendChild(document.createElement('br'));
    box.appendChild(button);
  }
  box.hidden = false;
}

export function unsay() {
  document.getElementById('message').hidden = true;
}

// The bar counts every byte of the version that has come, the code and the packs.
let bytesArrived = 0;
const everyByte = () => release.wasm.bytes + release.first.bytes + release.wide.bytes + release.rest.bytes;
export function bytesCame(count) {
  bytesArrived += count;
  const all = everyByte();
  const width = Math.round(Math.min(1, bytesArrived / all) * 100) + '%';
  for (const bar of bars) bar.style.width = width;
}

// The game shows: the splash goes, and the thin bar stays while the rest comes.
export function splashGone() {
  document.getElementById('splash').classList.add('gone');
  progress.hidden = bytesArrived >= everyByte();
}

let toastTimer = null;
// A touch that the game keeps until its files are in: a small toast says they are coming.
export function sayLoading() {
  const toast = document.getElementById('toast');
  toast.textContent = text('loading');
  toast.hidden = false;
  clearTimeout(toastTimer);
  toastTimer = setTimeout(unsayLoading, LOADING_TOAST_MS);
}

export function unsayLoading() {
  clearTimeout(toastTimer);
  document.getElementById('toast').hidden = true;
}
