// The bell's invitation: the device's share sheet where the browser has one, else the clipboard.
import { ShareOutcome } from './config.js';

function copyWithoutClipboardApi(invitation) {
  const area = document.createElement('textarea');
  area.value = invitation;
  area.style.position = 'fixed';
  area.style.opacity = '0';
  document.body.appendChild(area);
  area.select();
  let copied = false;
  try {
    copied = document.execCommand('copy');
  } catch (e) {
    copied = false;
  }
  area.remove();
  return copied;
}

export async function share(invitation) {
  const url = location.origin + location.pathname;
  if (navigator.share) {
    try {
      await navigator.share({ title: 'Purrloft2', text: invitation, url: url });
      return ShareOutcome.Shared;
    } catch (e) {
      if (e && e.name === 'AbortError') return ShareOutcome.Cancelled;
      console.warn('page->the share sheet failed (' + e + '); copying instead');
    }
  }
  const full = invitation + ' ' + url;
  try {
    await navigator.clipboard.writeText(full);
    return ShareOutcome.Copied;
  } catch (e) {
    console.warn('page->the clipboard refused the invitation (' + e + ')');
  }
  return copyWithoutClipboardApi(full) ? ShareOutcome.Copied : ShareOutcome.Failed;
}
