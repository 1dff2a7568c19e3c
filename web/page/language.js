// The page's language is the game's: Chinese for a device in Chinese (any region), or the
// address's ?lang=zh, English otherwise, as the game decides. The page's text, its <html lang>,
// the manifest an install takes (name, short name, description, screenshots) and the name iOS
// puts under the icon follow it.
import { query } from './config.js';

export const chinese = (query.get('lang') || navigator.language || 'en').toLowerCase().startsWith('zh');

document.documentElement.lang = chinese ? 'zh-Hans' : 'en';
if (chinese) {
  const manifest = document.querySelector('link[rel="manifest"]');
  if (manifest) manifest.setAttribute('href', 'manifest-zh.webmanifest');
  const title = document.querySelector('meta[name="apple-mobile-web-app-title"]');
  if (title) title.setAttribute('content', '猫咪花园');
}
